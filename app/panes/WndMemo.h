#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class EdMemo;
class QTabWidget;

// The memo pane's content: a tab control with its tabs at the bottom. Tab 0 is the main memo, the
// document's own, writable while data is loaded (its read-only state is the application's to
// set); further tabs are read-only memos taken over from graph documents that were loaded while
// one was open, each labelled with its document's file name and showing its full name as the
// tab's tool tip. The pane owns every tab's memo; a removed tab's memo goes with it. Names
// compare case-sensitively, texts in CR LF form. User-interface thread only.
class WndMemo : public QWidget {
    Q_OBJECT

public:
    static constexpr unsigned int kMainLabel = 2333;  // "メモ"

    explicit WndMemo(QWidget* parent = nullptr);
    ~WndMemo() override;

    QTabWidget* GetTabCtrl() const { return m_tabs; }
    EdMemo* GetMainMemo() const { return m_mainMemo; }
    // The memo of the tab; null for an index outside the tabs.
    EdMemo* GetMemo(int index) const;

    // Appends a read-only tab: full name `name`, labelled with the file name of `name`, showing
    // `text`.
    void OnAddMemoTab(const QString& name, const QString& text);
    // Whether a memo, the main one included, has the full name and the text; FindTabIndex gives
    // the first one's index, -1 for none.
    bool HasTab(const QString& name, const QString& text) const;
    int FindTabIndex(const QString& name, const QString& text) const;
    // Removes the tab with its memo; the main memo (0) and an index without a tab stay.
    void RemoveTab(int index);
    // Removes every tab but the main memo's, which becomes the current one.
    void RemoveExtraTabs();
    // The main memo's text, then for every further tab in tab order, after one empty line, a line
    // with the tab's full name and the tab's text (MergeTexts). What the graph document stores
    // and prints.
    QString GetMergedText() const;
    // After the document was saved under `name`: the merged text becomes the main memo's (as its
    // committed state) under the full name `name`, and the further tabs go.
    void MergeTabs(const QString& name);

    // The merged text of the main text and the further tabs' (full name, text): unless the text
    // so far ends with an empty line, one line break or two go before each tab's name line.
    static QString MergeTexts(const QString& mainText, const std::vector<std::pair<QString, QString>>& tabs);

private:
    void CreateMainTab();

    QTabWidget* m_tabs;
    EdMemo* m_mainMemo = nullptr;
};
