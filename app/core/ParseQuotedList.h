#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Lists of double-quoted texts separated by ",", as the program keeps its histories and file lists:
// "a","b""c". Blanks and TABs may stand around the texts; a doubled double quote inside stands for
// one.

// Reads one quoted text at `pos` into `text` (emptied first) and moves `pos` just past its closing
// quote. Blanks and TABs before the opening quote are skipped. Anything but a quote there, or the
// end of the input or a line feed before the closing quote: false, `pos` back where it was.
bool ReadQuotedToken(QString& text, QStringView input, qsizetype& pos);

// Reads the list at `pos` into `list` (emptied first) up to the end of the input or past the line
// break (CR LF or LF) that ends it: true, also for an empty input and a trailing ",". A malformed
// text, or anything but ",", a line break or the end after a text: false, `pos` back where it was
// and the texts read before the fault kept in `list`.
bool ParseQuotedList(QStringList& list, QStringView input, qsizetype& pos);

// The list in that form: each text quoted with its quotes doubled, joined by ",".
QString FormatQuotedList(const QStringList& list);
