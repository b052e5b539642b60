#pragma once

#include "app/core/AppRecvUpdateInfo.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The modal about box (100): the program's title and version, the result of the last
// update-information check, and a button that runs a new check while a small picture animates.
// A newer version shows a link to its download information. The dialog only reads the service's
// answer on its timer's ticks; the check runs on the service's worker.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 100;
    static constexpr unsigned int kIcon = 128;
    static constexpr int IdTitle = 473;
    static constexpr int IdPicture = 632;
    static constexpr int IdResult = 467;
    static constexpr int IdLink = 633;
    static constexpr int IdCheck = 630;
    static constexpr int kTimerMs = 50;
    // The shortest animation after a press of "バージョンの確認".
    static constexpr std::uint32_t kMinimumCheckMs = 1000;

    // The animated picture: nothing (state 0), up to date (1), newer version (2), checking (3,
    // six frames), failed (4).
    class RecvImageWnd : public QWidget {
    public:
        explicit RecvImageWnd(QWidget* parent = nullptr);
        // The four pictures; false as soon as one is missing. The frame counter starts at 0.
        bool LoadBitmaps();
        void SetState(int state) { m_state = state; }
        int GetState() const { return m_state; }
        int GetFrameCounter() const { return m_counter; }
        // Draws the state's frame into the layer and the layer onto `painter`; counts the frame.
        void DrawItem(QPainter& painter);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        std::array<QImage, 4> m_bitmaps;  // states 1 to 4
        QImage m_layer;                   // only grows
        int m_state = 0;
        int m_counter = 0;
    };

    // What the dialog uses of the update-information service and of the clock.
    struct Service {
        std::function<void()> request;
        std::function<AppRecvUpdateInfo::Answer()> readAnswer;
        std::function<std::uint32_t()> tickCount;  // milliseconds, wrapping
    };
    // The application's service and a monotonic clock.
    static Service AppService();

    explicit CAboutDlg(QWidget* parent = nullptr, Service service = AppService());
    ~CAboutDlg() override;

    void OnCheckVersion();
    void OnTimer();
    // Shows the state of the check (also once at opening).
    void PollUpdateInfo();

    RecvImageWnd& GetPicture() const { return *m_picture; }
    QLabel& GetResult() const { return *m_result; }
    QLabel& GetLink() const { return *m_link; }
    QPushButton& GetCheckButton() const { return *m_check; }
    bool IsTimerActive() const;

private:
    void OnInitDialog();
    // The download-information link: a link only to an absolute http or https address, else the
    // text alone.
    void ShowLink(const QString& url);
    void ShowResult(unsigned int text);
    static void OpenLink(const QString& url);

    Service m_service;
    RecvImageWnd* m_picture;
    QLabel* m_title;
    QLabel* m_result;
    QLabel* m_link;
    QPushButton* m_check;
    QTimer* m_timer;
    std::uint32_t m_checkStart = 0;  // the tick of the last check started here
    bool m_checkStarted = false;
};
