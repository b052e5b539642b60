/*
 * Builds a modal progress dialog from a plain-text label, a progress bar and a right-aligned
 * cancel button, and puts its setup off until the first show. At that point the virtual
 * InitProgress and ShowCaption run, so a derived dialog's overrides take effect. A cancel from the
 * button, or from Esc or the close box through reject, runs OnCancelRequest first. It then sets
 * cancelRequested and disables the button, so later cancels do nothing.
 */
#include "libs/advancedopen/window/DlgProgress.h"

#include "libs/advancedopen/window/ResModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vnadvopen {

DlgProgress::DlgProgress(QWidget* parent)
    : QDialog(parent), m_text(new QLabel(this)), m_progress(new QProgressBar(this)), m_cancel(new QPushButton(this))
{
    const auto texts = LoadResDialog(DialogId);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_text->setObjectName(QString::number(IdText));
    m_text->setTextFormat(Qt::PlainText);
    // A floor of about 40 average characters keeps the label from collapsing while its text is
    // still empty or short.
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    m_progress->setObjectName(QString::number(IdProgress));
    m_progress->setTextVisible(false);
    m_cancel->setObjectName(QString::number(IdCancel));
    m_cancel->setText(texts->ControlText(IdCancel));
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &DlgProgress::OnCancelButton);
}

void DlgProgress::InitProgress()
{
    // A 0..0 range makes QProgressBar show a busy indicator with no value.
    m_progress->setRange(0, 0);
}

void DlgProgress::ShowCaption()
{
    setWindowTitle(SingleAmpersands(GetCaptionText()));
}

QString DlgProgress::GetCaptionText()
{
    return QString();
}

void DlgProgress::OnCancelRequest() {}

void DlgProgress::OnCancelButton()
{
    OnCancelRequest();
    // The flag is set only after OnCancelRequest returns, so an override still sees 0 while it
    // runs.
    cancelRequested = 1;
    m_cancel->setEnabled(false);
}

void DlgProgress::showEvent(QShowEvent* event)
{
    // Later shows after a hide skip this, so a cancel request already made is not cleared.
    if (!m_initialised) {
        m_initialised = true;
        InitProgress();
        ShowCaption();
        word = 0;
        cancelRequested = 0;
    }
    QDialog::showEvent(event);
}

void DlgProgress::reject()
{
    // This never calls QDialog::reject, so Esc never closes the dialog, and once the button is
    // disabled it does nothing at all.
    if (m_cancel->isEnabled())
        OnCancelButton();
}

QString SingleAmpersands(const QString& text)
{
    QString shown;
    // Example: "a&&b&c" gives "a&b&c"; "&&&" gives "&&", since the third '&' has no partner to
    // drop.
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&')
            ++i;
    }
    return shown;
}

}  // namespace vnadvopen
