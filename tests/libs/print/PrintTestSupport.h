#pragma once

// A host page that counts its pages and records what the window asks of it, and a catcher that
// reads the window's message boxes.

#include "VnPrint.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/MessageDialog.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class FakePage : public VnPrintPage {
public:
    int pageCount = 3;
    QString title;                    // set in Prepare when not empty
    int printResult = -1;             // Print hook
    int printerSetupResult = -1;      // PrinterSetup hook
    DEVNAMES printerSetupNames;       // what the PrinterSetup hook leaves (result 0)
    int pageSetupResult = -1;
    int pageSetupMargins[4] = {0, 0, 0, 0};
    std::function<void(int page)> onPrintDraw;  // called from Draw with preview 0

    std::vector<std::string> calls;   // "OnShow", "Prepare 1", "Draw 0 p2", "EndDraw 0" ...
    std::vector<int> printed;         // 0-based pages drawn with preview 0
    std::vector<QString> printTitles; // the title Prepare found on the printer

    void OnShow() override { calls.push_back("OnShow"); }
    void OnClose() override { calls.push_back("OnClose"); }
    void Prepare(CDC*, VnPrintPageInfo* info, int preview) override
    {
        calls.push_back("Prepare " + std::to_string(preview));
        if (preview == 0)
            printTitles.push_back(info->GetTitle());
        info->SetPageCount(pageCount);
        if (!title.isEmpty())
            info->SetTitle(title);
    }
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override
    {
        const int page = info->GetCurrentPage();
        calls.push_back("Draw " + std::to_string(preview) + " p" + std::to_string(page));
        // A black frame inside the margins, as a page would draw it.
        const RECT r{info->GetMarginLeft() - info->GetOffsetX(), info->GetMarginTop() - info->GetOffsetY(),
                     info->GetPhysicalWidth() - info->GetOffsetX() - info->GetMarginRight(),
                     info->GetPhysicalHeight() - info->GetOffsetY() - info->GetMarginBottom()};
        dc->SelectObject(CPen(PS_SOLID, 10, 0));
        dc->SelectObject(CBrush());
        dc->Rectangle(r);
        if (preview == 0) {
            printed.push_back(page);
            if (onPrintDraw)
                onPrintDraw(page);
        }
    }
    void EndDraw(int preview) override { calls.push_back("EndDraw " + std::to_string(preview)); }
    int Print(DEVMODE*, DEVNAMES*) override { return printResult; }
    int PrinterSetup(DEVMODE*, DEVNAMES* names) override
    {
        if (printerSetupResult == 0)
            *names = printerSetupNames;
        return printerSetupResult;
    }
    int PageSetup(DEVMODE*, DEVNAMES*, int* left, int* top, int* right, int* bottom) override
    {
        if (pageSetupResult == 0) {
            *left = pageSetupMargins[0];
            *top = pageSetupMargins[1];
            *right = pageSetupMargins[2];
            *bottom = pageSetupMargins[3];
        }
        return pageSetupResult;
    }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
};

// Reads and closes every message box that comes up while it lives; the first is kept as a picture
// for review under `picture` when one is named.
class MessageCatcher {
public:
    explicit MessageCatcher(const QString& picture = QString())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, picture] {
            if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget())) {
                if (texts.isEmpty() && !picture.isEmpty())
                    KeepPictureForReview(box->grab().toImage(), picture);
                texts << box->TextControl()->text();
                owners << box->parentWidget();
                ASSERT_TRUE(testsupport::ClickOn(*box->Button1()));
            }
        });
        m_timer.start();
    }

    QStringList texts;
    QList<QWidget*> owners;

private:
    QTimer m_timer;
};
