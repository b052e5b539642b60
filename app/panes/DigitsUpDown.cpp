/*
 * Builds a line edit that its validator limits to decimal digits, with a column of two
 * auto-repeating arrow buttons beside it. Both arrows and the Up and Down keys, caught by an event
 * filter on the edit, go through Step, which parses the text, adds the step and clamps it into the
 * range. The range is 0 to 100 until SetRange changes it.
 */
#include "app/panes/DigitsUpDown.h"

#include "core/base/TextConv.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

DigitsUpDown::DigitsUpDown(int editId, int upDownId, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_arrows(new QWidget(this))
{
    m_edit->setObjectName(QString::number(editId));
    // The pattern allows only digits or empty text, so a minus sign cannot be typed. A negative
    // number can appear only through Step or ClampText when lower is below 0.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->installEventFilter(this);
    m_arrows->setObjectName(QString::number(upDownId));
    auto* up = new QToolButton(m_arrows);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(m_arrows);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        // Without focus, the arrows leave the keyboard focus and selection in the edit while they
        // are clicked.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* arrows = new QVBoxLayout(m_arrows);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addWidget(m_arrows);
}

void DigitsUpDown::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void DigitsUpDown::SetEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_arrows->setEnabled(enabled);
}

void DigitsUpDown::Step(int step)
{
    // The sum is done in long long, so that adding 1 to INT_MAX cannot overflow before the clamp.
    // Example: the text "100" with upper 100 and step +1 gives 101, which is written back as
    // "100".
    const long long next = static_cast<long long>(ParseCInt(m_edit->text())) + step;
    // std::clamp expects lower ≤ upper, and SetRange stores the two values without reordering
    // them.
    m_edit->setText(QString::number(std::clamp<long long>(next, m_lower, m_upper)));
}

void DigitsUpDown::ClampText()
{
    const int value = ParseCInt(m_edit->text());
    if (value >= m_lower && value <= m_upper)
        return;
    // Selecting all and then inserting replaces the text the way typing over it would, rather than
    // through setText.
    m_edit->selectAll();
    m_edit->insert(QString::number(value < m_lower ? m_lower : m_upper));
}

bool DigitsUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the key from the edit, so the cursor does not move. Every other
            // event goes to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
