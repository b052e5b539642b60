#include "AppCoreFixture.h"

#include <QFile>

namespace appcoretest {

void AppCoreFixture::WriteInstalledPrm(const QByteArray& content) const
{
    QFile file(programDir.filePath(QStringLiteral("VarnelGraph.prm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prm version=\"1\">"
               "<update_info><server><server_name>updates.example</server_name></server></update_info>");
    file.write(content);
    file.write("</prm>\n");
}

}  // namespace appcoretest
