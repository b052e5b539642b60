#pragma once

#include <QImage>
#include <QWidget>

// The title pane that the view shows while nothing is loaded: the application's title picture
// (resource 583) on white, or, without one, the product name on a pale-cyan and black gradient;
// in debug mode a banner in its bottom third. Files and folders dropped on it are opened as on the
// graph window.
class WndTitle : public QWidget {
    Q_OBJECT

public:
    static constexpr unsigned int kPictureId = 583;

    explicit WndTitle(QWidget* parent = nullptr);
    ~WndTitle() override;

    // Makes the pane a visible child of `parent` that accepts dropped files, and loads the
    // picture from the program's resources. True.
    bool Create(QWidget* parent);

    // Draws the pane's whole client area (the paint event's work).
    void Draw(QPainter& painter);

    // Null when the resources hold no picture 583.
    QImage picture;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
