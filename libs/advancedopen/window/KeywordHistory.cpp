/*
 * Keeps one list of keyword texts for the whole process in a function-local static. Every keyword
 * box copies the front of that list into its items each time it drops down. AddHistory,
 * LoadHistory and SaveHistory change or persist the same list. A search's text is split by
 * SplitKeywords and joined back in AddHistory. LoadHistoryIfExists asks the window instance's
 * callbacks for the file path.
 */
#include "libs/advancedopen/window/KeywordHistory.h"

#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include <QFileInfo>

namespace vnadvopen {

namespace {

const QString RootName = QStringLiteral("history");
const QString EntryName = QStringLiteral("keywords");

// Created on first use and shared by every box and by the static members.
QStringList& TheHistory()
{
    static QStringList history;
    return history;
}

bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

}  // namespace

std::vector<QString> SplitKeywords(const QString& text)
{
    std::vector<QString> words;
    qsizetype start = -1;
    // The loop runs one past the end so that a word reaching the end of the text is closed.
    // Example: "ab  c " gives "ab" and "c"; leading, doubled or trailing separators produce no
    // empty words.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || IsSeparator(text[i]);
        if (separator && start >= 0) {
            words.push_back(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return words;
}

CbKeywords::CbKeywords(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Enter does not add the typed text to the items; only AddHistory feeds the list.
    setInsertPolicy(NoInsert);
    // The edit grows with the page; the list never decides the box's width.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
}

void CbKeywords::showPopup()
{
    OnDropDown();
    QComboBox::showPopup();
}

void CbKeywords::OnDropDown()
{
    const QString text = currentText();
    // clear() also empties the edit of an editable combo, so the typed text is saved first and put
    // back afterwards.
    clear();
    addItems(TheHistory().mid(0, DropDownCount));
    setEditText(text);
}

int CbKeywords::AddHistory(const std::vector<QString>& words)
{
    if (words.empty())
        return 0;
    QString text;
    for (const QString& word : words)
        text += word + QLatin1Char(' ');
    // Trailing white space goes, as the C runtime's trim does it (a word may end in a tab).
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);

    QStringList& history = TheHistory();
    // Example: history ["b","a"] with text "a": found at 1, removed and prepended, giving
    // ["a","b"] and 1. Text "b" is found at 0, so nothing changes and 0 is returned.
    const qsizetype at = history.indexOf(text);
    if (at == 0)
        return 0;
    if (at > 0)
        history.removeAt(at);
    history.prepend(text);
    return 1;
}

int CbKeywords::SaveHistory(const QString& path)
{
    XmlElement root(RootName);
    for (const QString& entry : TheHistory())
        root.AddChild(std::make_unique<XmlElement>(EntryName, entry));
    // Any nonzero result of the writer becomes -1.
    return XmlLiteHelper::WriteToFile(root, path) == 0 ? 0 : -1;
}

int CbKeywords::LoadHistory(const QString& path)
{
    XmlElement root;
    // A file without any element (an empty one) is no document either.
    if (XmlLiteHelper::ReadFromFile(path, root) != 0 || root.name.isEmpty())
        return -1;
    if (root.name != RootName)
        return -2;
    QStringList entries;
    for (const XmlElement* child : root.FindChildren(EntryName))
        entries.append(child->text);
    // A well-formed file with no entries returns 0 but keeps the current history.
    if (!entries.isEmpty())
        TheHistory() = entries;
    return 0;
}

void CbKeywords::LoadHistoryIfExists()
{
    const VnGraphAdvancedOpenWndImpl* window = VnGraphAdvancedOpenWndImpl::Instance();
    if (window == nullptr)
        return;
    const QString path = window->GetCallbacks()->GetKeywordsPath();
    // LoadHistory's result is dropped; an unreadable file just leaves the history as it was.
    if (!path.isEmpty() && QFileInfo::exists(path))
        LoadHistory(path);
}

const QStringList& CbKeywords::History()
{
    return TheHistory();
}

}  // namespace vnadvopen
