#include "platform/widgets/MessageDialog.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

MessageDialog::MessageDialog(const QString& caption, const QString& text, const QPixmap& icon,
                             const QString& button1, const QString& button2, QWidget* parent)
    : QDialog(parent), m_icon(new QLabel(this)), m_text(new QLabel(this)), m_button1(new QPushButton(button1, this)),
      m_button2(new QPushButton(button2, this))
{
    setWindowTitle(caption);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setText(text);
    m_icon->setPixmap(icon);
    m_icon->setVisible(!icon.isNull());
    m_button2->setVisible(!button2.isEmpty());
    m_button1->setDefault(true);
    connect(m_button1, &QPushButton::clicked, this, &QDialog::accept);
    Layout();
}

void MessageDialog::Layout()
{
    // The label's own measure is the one its painting follows, line breaks and fallback fonts
    // included; one font height a line is less than a drawn Japanese line.
    const QSize text = m_text->sizeHint();
    m_text->setGeometry(TextLeft, TextTop, text.width(), text.height());

    // The buttons keep their distance below the text and from the bottom.
    const int clientHeight = TextTop + text.height() + TextToButtons + ButtonHeight + Margin;
    const int clientWidth = std::max(DesignedWidth, TextLeft + text.width() + Margin);
    setFixedSize(clientWidth, clientHeight);

    m_icon->setGeometry(Margin, TextTop + (text.height() - IconSize) / 2, IconSize, IconSize);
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
