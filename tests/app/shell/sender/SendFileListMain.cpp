#include "app/shell/FileListServer.h"

#include <QCoreApplication>
#include <QStringList>

// Another program of the user: sends the files of its command line (after the socket's name, the
// first argument) to the program listening there, as one list. Exit code 0 when the program
// queued the list, 1 when not, 2 on a wrong command line.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    return SendFileList({arguments.begin() + 2, arguments.end()}, arguments[1]) ? 0 : 1;
}
