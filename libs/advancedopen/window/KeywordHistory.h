#pragma once

// The keyword history that every keyword box of the window shares: one list of keyword texts for
// the process, the newest first, each text once; kept in a file (UTF-8 XML, root "history", one
// "keywords" child per entry, in list order). Window thread only.

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <vector>

namespace vnadvopen {

// The words of a keyword text: maximal runs of characters other than blanks (U+0020) and
// ideographic spaces (U+3000), in order. Tabs and other white space belong to words.
std::vector<QString> SplitKeywords(const QString& text);

// A keyword box: an editable combo whose list, each time it drops down, holds the newest texts
// of the history; its edit text is left as it is.
class CbKeywords : public QComboBox {
public:
    // Texts a keyword box offers when it drops down.
    static constexpr int DropDownCount = 20;

    explicit CbKeywords(QWidget* parent = nullptr);
    void showPopup() override;
    // Fills the list with the first DropDownCount texts of the history.
    void OnDropDown();

    // Puts the words, joined by single blanks, at the front of the history (moving an equal entry
    // there); 1 when the history changed, 0 for no words or when the text is the first entry.
    static int AddHistory(const std::vector<QString>& words);
    // Writes the history file (through a temporary file): 0, or -1 when it cannot be written.
    static int SaveHistory(const QString& path);
    // Replaces the history with the file's entries when it has at least one: 0; -1 the file
    // cannot be read or parsed; -2 its root is not "history". The history is unchanged on failure.
    static int LoadHistory(const QString& path);
    // Loads the file of the window's keywords path when it exists.
    static void LoadHistoryIfExists();

    // The whole history, newest first.
    static const QStringList& History();
};

}  // namespace vnadvopen
