#pragma once

#include <QPlainTextEdit>

// The program's multi-line text field. Every way data comes in (the paste keys, a menu's paste,
// the middle button's paste of the selection, a drop) passes insertFromMimeData, which takes only
// data that holds text: Qt's text control ends the program on data without any format (an X
// clipboard that no program owns), and a plain-text field inserts nothing but text anyway.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextField(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
