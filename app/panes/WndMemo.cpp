/*
 * Builds the memo pane: a QTabWidget with its tabs at the bottom, whose tab 0 is the main EdMemo
 * made by the constructor, and further read-only tabs that OnAddMemoTab appends. Lookup, removal
 * and merging walk the tab widget by index, and GetMemo casts each page back to EdMemo. MergeTabs
 * reads the merged text before RemoveExtraTabs deletes the further memos whose texts it needs,
 * then writes that text into the main memo.
 */
#include "app/panes/WndMemo.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/panes/EdMemo.h"
#include "core/io/StringUtils.h"

#include <QTabWidget>
#include <QVBoxLayout>

WndMemo::WndMemo(QWidget* parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    // The UI font is taken only when services are installed; otherwise the widget keeps its
    // inherited font.
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    // With no margins the tab widget fills the whole pane.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // The main memo is the first tab added, so it is index 0, which RemoveTab, RemoveExtraTabs and
    // GetMergedText rely on.
    CreateMainTab();
}

WndMemo::~WndMemo() = default;

void WndMemo::CreateMainTab()
{
    // The main memo starts read-only; the application changes that state later.
    m_mainMemo = new EdMemo(LoadResString(kMainLabel), m_tabs);
    m_tabs->addTab(m_mainMemo, m_mainMemo->GetLabel());
    m_mainMemo->setReadOnly(true);
}

EdMemo* WndMemo::GetMemo(int index) const
{
    // QTabWidget::widget returns null for an index outside the tabs, and qobject_cast returns null
    // for that or for a page that is not an EdMemo.
    return qobject_cast<EdMemo*>(m_tabs->widget(index));
}

void WndMemo::OnAddMemoTab(const QString& name, const QString& text)
{
    // The tab label is the file-name part of `name`; the full name is kept on the memo and in the
    // tab's tool tip.
    auto* memo = new EdMemo(GetFileNameFromPath(name), m_tabs);
    memo->setReadOnly(true);
    memo->SetFullName(name);
    memo->SetText(text);
    const int index = m_tabs->addTab(memo, memo->GetLabel());
    m_tabs->setTabToolTip(index, name);
}

bool WndMemo::HasTab(const QString& name, const QString& text) const
{
    return FindTabIndex(name, text) >= 0;
}

int WndMemo::FindTabIndex(const QString& name, const QString& text) const
{
    // The wanted text is converted to CR LF form once, before the loop, so a text given with other
    // line breaks can still match the stored texts.
    const QString wanted = EdMemo::ToCrLfText(text);
    // The loop starts at 0, so the main memo can match too, and the first matching tab wins.
    for (int index = 0; index < m_tabs->count(); ++index)
        if (const EdMemo* memo = GetMemo(index); memo && memo->GetFullName() == name && memo->GetText() == wanted)
            return index;
    return -1;
}

void WndMemo::RemoveTab(int index)
{
    EdMemo* memo = GetMemo(index);
    if (!memo || memo == m_mainMemo)
        return;
    // removeTab does not delete the page, so the memo is deleted here.
    m_tabs->removeTab(index);
    delete memo;
}

void WndMemo::RemoveExtraTabs()
{
    // The main tab is made current first, so no removal takes away the current tab. Removing from
    // the last index down keeps the remaining indices valid.
    m_tabs->setCurrentIndex(0);
    for (int index = m_tabs->count() - 1; index > 0; --index)
        RemoveTab(index);
    m_tabs->setCurrentIndex(0);
}

QString WndMemo::GetMergedText() const
{
    std::vector<std::pair<QString, QString>> tabs;
    // The loop starts at 1 because the main memo supplies mainText instead.
    for (int index = 1; index < m_tabs->count(); ++index)
        if (const EdMemo* memo = GetMemo(index))
            tabs.emplace_back(memo->GetFullName(), memo->GetText());
    return MergeTexts(m_mainMemo ? m_mainMemo->GetText() : QString(), tabs);
}

void WndMemo::MergeTabs(const QString& name)
{
    // The text must be read before RemoveExtraTabs deletes the memos it comes from.
    const QString text = GetMergedText();
    RemoveExtraTabs();
    m_mainMemo->SetFullName(name);
    m_mainMemo->SetText(text);
}

QString WndMemo::MergeTexts(const QString& mainText, const std::vector<std::pair<QString, QString>>& tabs)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = mainText;
    for (const auto& [name, tabText] : tabs) {
        // Example with main text "abc": two line breaks are added. With "abc\r\n", one is added.
        // With "abc\r\n\r\n", none is added. An empty main text gets two, so the result starts
        // with an empty line.
        if (!text.endsWith(lineBreak + lineBreak))
            text += text.endsWith(lineBreak) ? lineBreak : lineBreak + lineBreak;
        // The tab's text follows its name line directly. How it ends decides the separator before
        // the next tab.
        text += name + lineBreak + tabText;
    }
    return text;
}
