#pragma once

// The pop-ups in which the picture items choose their value: borderless pop-ups of picture
// buttons (no text, a picture and a tool tip each, a frame only while checked or under the mouse)
// placed under the item's button.

#include "kits/listctrl/DlgPopupMenu.h"

#include <QToolButton>

#include <array>

namespace vndefval {

// A pop-up that ends with a value.
class PGPValuePopup : public DlgPopupMenu {
    Q_OBJECT
public:
    using DlgPopupMenu::DlgPopupMenu;
    int Value() const { return m_value; }

protected:
    int m_value = 0;
};

// A picture button of the pop-ups: checkable, raised only while checked or under the mouse.
class PopupPictureButton : public QToolButton {
    Q_OBJECT
public:
    PopupPictureButton(QWidget* parent, int id, unsigned int picture, const QString& tip);
};

// One of the nine places of a position code: the button, its code, its picture and tip.
struct PositionPlace {
    int id;
    int code;
    unsigned int picture;
    unsigned int text;  // the resource string of the value's text, also the tool tip
};
using PositionPlaces = std::array<PositionPlace, 9>;

// Nine buttons in a 3 x 3 grid: the button of the value starts checked; a click ends the pop-up
// with OK and that button's code.
class PGPPositionPopup : public PGPValuePopup {
    Q_OBJECT
public:
    using Button = PopupPictureButton;

    PGPPositionPopup(QWidget* parent, unsigned int dialogId, const PositionPlaces& places, int value);
};

// The balloon's line positions (dialog 2205).
class PGPBallonLinePosPopup : public PGPPositionPopup {
    Q_OBJECT
public:
    static const PositionPlaces places;
    PGPBallonLinePosPopup(QWidget* parent, int value) : PGPPositionPopup(parent, 2205, places, value) {}
};

// The text alignments (dialog 2204).
class PGPTextAlignmentPopup : public PGPPositionPopup {
    Q_OBJECT
public:
    static const PositionPlaces places;
    PGPTextAlignmentPopup(QWidget* parent, int value) : PGPPositionPopup(parent, 2204, places, value) {}
};

// The anchor edges (dialog 2203): left 1, top 2, right 4, bottom 8 around a centre picture. A
// click checks an edge and unchecks the opposite one; a checked edge stays checked. Losing
// activation (a click elsewhere) ends it with OK and the sum of the checked edges.
class PGPAutoSizingPopup : public PGPValuePopup {
    Q_OBJECT
public:
    using Button = PopupPictureButton;
    // The centre: its picture, never a frame, no function.
    class ButtonNoFrame;

    static constexpr int IdTop = 2520;
    static constexpr int IdLeft = 2510;
    static constexpr int IdRight = 2516;
    static constexpr int IdBottom = 2502;
    static constexpr int IdCentre = 2503;

    PGPAutoSizingPopup(QWidget* parent, int value, unsigned int centrePicture);

protected:
    bool CommitOnDeactivate() const override { return true; }
    void done(int result) override;

private:
    void OnEdge(int bit, bool checked);

    std::array<QToolButton*, 4> m_edges{};  // bits 1, 2, 4, 8
};

}  // namespace vndefval
