#include "app/core/DlgMessage.h"

#include "app/core/ResourceDll.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr unsigned int IconError = 546;
constexpr unsigned int IconQuestion = 545;
constexpr unsigned int StringOk = 2120;
constexpr unsigned int StringYes = 2335;
constexpr unsigned int StringNo = 2119;
constexpr unsigned int StringStopMacro = 2625;  // "マクロを停止"

}  // namespace

DlgMessage::DlgMessage(const QString& caption, const QString& text, int kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_icon(new QLabel(this)), m_text(new QLabel(this)),
      m_button1(new QPushButton(this)), m_button2(new QPushButton(this))
{
    setWindowTitle(caption);
    m_icon->setObjectName(QString::number(IDC_ICON));
    m_text->setObjectName(QString::number(IDC_TEXT));
    m_button1->setObjectName(QString::number(IDC_BUTTON1));
    m_button2->setObjectName(QString::number(IDC_BUTTON2));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setText(text);

    unsigned int icon = 0;
    switch (kind) {
    case IMessageBox::Error:
        icon = IconError;
        m_button1->setText(LoadResString(StringOk));
        break;
    case IMessageBox::Confirm:
        icon = IconQuestion;
        m_button1->setText(LoadResString(StringYes));
        m_button2->setText(LoadResString(StringNo));
        break;
    default:
        m_button1->setText(LoadResString(StringOk));
        break;
    }
    if (icon != 0)
        m_icon->setPixmap(QPixmap::fromImage(ResourceDll::ProgramModule().LoadIconImage(icon)));
    m_icon->setVisible(icon != 0);
    m_button2->setVisible(!m_button2->text().isEmpty());
    m_button1->setDefault(true);

    connect(m_button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_button2, &QPushButton::clicked, this, [this] {
        if (m_kind == IMessageBox::Confirm)
            reject();
    });
    Layout();
}

void DlgMessage::Layout()
{
    // The message measured line by line with the text control's font.
    const QFontMetrics metrics(m_text->font());
    int width = 0;
    int height = 0;
    for (const QString& line : m_text->text().split(QLatin1Char('\n'))) {
        width = std::max(width, metrics.horizontalAdvance(line));
        height += metrics.height();
    }
    const int designedTextHeight = metrics.height();
    m_text->setGeometry(TextLeft, TextTop, width, height);

    // The dialog grows or shrinks with the text; the buttons keep their distance from the bottom.
    const int designedHeight = TextTop + designedTextHeight + 18 + ButtonHeight + Margin;
    const int clientHeight = designedHeight + (height - designedTextHeight);
    const int clientWidth = std::max(DesignedWidth, TextLeft + width + Margin);
    setFixedSize(clientWidth, clientHeight);

    m_icon->setGeometry(Margin, TextTop + (height - IconSize) / 2, IconSize, IconSize);
    const int buttonTop = clientHeight - Margin - ButtonHeight;
    if (m_button2->isVisibleTo(this)) {
        const int row = 2 * ButtonWidth + ButtonGap;
        const int left = (clientWidth - row) / 2;
        m_button1->setGeometry(left, buttonTop, ButtonWidth, ButtonHeight);
        m_button2->setGeometry(left + ButtonWidth + ButtonGap, buttonTop, ButtonWidth, ButtonHeight);
    } else {
        m_button1->setGeometry((clientWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight);
    }
}

bool DlgMessageBox::Show(int kind, const QString& caption, const QString& text, QWidget* parent)
{
    DlgMessage dialog(caption, text, kind, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DlgMessageBox::ShowStandard(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void DlgMessageBox::ShowExclamation(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

IMessageBox::Answer DlgMessageBox::AskYesNoCancel(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes and No in the program's own texts, as in its two-button questions; Cancel is Qt's.
    box.button(QMessageBox::Yes)->setText(LoadResString(StringYes));
    box.button(QMessageBox::No)->setText(LoadResString(StringNo));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}

IMessageBox::Pressed DlgMessageBox::ShowButtons(const QString& caption, const QString& text, Buttons buttons,
                                                Icon icon, QWidget* parent)
{
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Warning,
                                                   QMessageBox::Information, QMessageBox::Question,
                                                   QMessageBox::Critical};
    const QMessageBox::StandardButtons shown = buttons == OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                               : buttons == YesNo  ? QMessageBox::Yes | QMessageBox::No
                                                                   : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(icon >= NoIcon && icon <= IconError ? kIcons[icon] : QMessageBox::NoIcon, caption, text, shown,
                    parent);
    if (buttons == YesNo) {
        box.button(QMessageBox::Yes)->setText(LoadResString(StringYes));
        box.button(QMessageBox::No)->setText(LoadResString(StringNo));
    }
    const QAbstractButton* stop = box.addButton(LoadResString(StringStopMacro), QMessageBox::ActionRole);
    box.setEscapeButton(box.button(buttons == OkCancel ? QMessageBox::Cancel
                                   : buttons == YesNo  ? QMessageBox::No
                                                       : QMessageBox::Ok));
    box.exec();
    if (box.clickedButton() == stop)
        return PressedStop;
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return PressedOk;
    case QMessageBox::Yes:
        return PressedYes;
    case QMessageBox::No:
        return PressedNo;
    default:
        return PressedOther;
    }
}
