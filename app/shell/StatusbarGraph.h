#pragma once

#include <QStatusBar>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QUrl;

// The main frame's status bar: the message text in a pane that shows only while the text is not
// blank, and, for the first minute after start-up, a link announcing the newer version that the
// update-information check found.
//
// Messages shown through QStatusBar::showMessage (the status tips of menus and tool buttons) are
// routed to SetStatusText with flag 0 and shown in the text pane.
class StatusbarGraph : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int kIdLink = 700;  // the link element; a click is command 700
    static constexpr int kIdPane = 701;  // the text pane

    // Seconds since 1970; the clock that decides the minute after start-up.
    using Clock = std::function<std::int64_t()>;
    // Opens an address with the desktop's handler; true when it was handed over.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Notes the start-up time from `clock` (the system clock when empty).
    explicit StatusbarGraph(QWidget* parent = nullptr, Clock clock = {});
    ~StatusbarGraph() override;

    // Adds the text pane (visible, empty) and the link (hidden, no label, no address), in this
    // order, each at most once.
    void InitElements();

    // Shows the trimmed text in the text pane, which is visible exactly while that is not empty.
    // With flag 0 and an update answer naming a newer version: within 60 seconds after start-up
    // (a clock that went backwards counts as within) the link shows, labelled string 2424 when the
    // text is blank; after them the link hides. `redraw` is not used. 1.
    virtual int SetStatusText(int flag, const QString& text, bool redraw);

    // Command 700: opens the link's address when it is an http or https address; anything else
    // is ignored. Whether an address was handed to the opener.
    bool OpenLink();

    QLabel* GetPane() const { return m_pane; }  // null before InitElements
    QLabel* GetLink() const { return m_link; }
    QString GetLinkAddress() const { return m_linkAddress; }
    std::int64_t GetCreatedAt() const { return createdAt; }

    // The desktop's handler by default; tests put a recorder here.
    UrlOpener urlOpener;

    QString linkText;  // the link's label once it was shown

Q_SIGNALS:
    // The link was clicked: the frame handles command 700 (OpenLink).
    void LinkClicked();

private:
    void OnMessageChanged(const QString& text);

    Clock m_clock;
    const std::int64_t createdAt;
    QLabel* m_pane = nullptr;
    QLabel* m_link = nullptr;
    QString m_linkAddress;
};
