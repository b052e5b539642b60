#pragma once

// A message box laid out around its whole text: an icon at the left (hidden without a picture), the
// text, and one or two buttons centred below it. The program's message box and the window
// libraries' own boxes are all this one layout.
//
// The text is measured as the text control draws it: a line takes the height of the fonts its
// characters are drawn with, so a Japanese line drawn in a fallback font is measured at its drawn
// height, not at the height of the control's own font.

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // The designed layout, in pixels: the client is at least DesignedWidth wide (the button row's
    // width); the text starts right of the icon's place, also when there is no icon.
    static constexpr int DesignedWidth = 300;
    static constexpr int Margin = 11;
    static constexpr int IconSize = 32;
    static constexpr int TextLeft = Margin + IconSize + 12;
    static constexpr int TextTop = 18;
    static constexpr int TextToButtons = 18;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 23;
    static constexpr int ButtonGap = 6;

    // `icon` null: no icon. `button2` empty: one button. The first button is the default and ends
    // the dialog with Accepted; what the second does is the caller's.
    MessageDialog(const QString& caption, const QString& text, const QPixmap& icon, const QString& button1,
                  const QString& button2, QWidget* parent = nullptr);

    QLabel* IconControl() const { return m_icon; }
    QLabel* TextControl() const { return m_text; }
    QPushButton* Button1() const { return m_button1; }
    QPushButton* Button2() const { return m_button2; }

private:
    void Layout();

    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_button1;
    QPushButton* m_button2;
};
