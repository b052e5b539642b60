#pragma once

// The host's handle on a print window. The window may go before it (its owner destroyed it): then
// every operation does nothing and answers 0 (GetPage null).

#include "VnPrint.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace vnPrint {

class DlgPrint;

class VnPrintWndImpl final : public VnPrintWnd {
public:
    // A hidden window owned by `parent`; null without a widget application.
    static std::unique_ptr<VnPrintWndImpl> Create(QWidget* parent);
    // Destroys the window (its owner takes input again).
    ~VnPrintWndImpl() override;

    void Show() override;
    int SetOrientation(int orientation) override;
    int GetOrientation() override;
    int SetPreviewMode(int mode) override;
    int GetPreviewMode() override;
    int SetMargins(int left, int top, int right, int bottom) override;
    int GetMarginLeft() override { return GetMargin(0); }
    int GetMarginTop() override { return GetMargin(1); }
    int GetMarginRight() override { return GetMargin(2); }
    int GetMarginBottom() override { return GetMargin(3); }
    int SetPage(VnPrintPage* page) override;
    VnPrintPage* GetPage() override;
    VnPrintPage* GetPage() const override;
    int SetUnit(int unit) override;
    int GetUnit() override;

    // Null once the window is gone.
    DlgPrint* GetDialog() const;

private:
    explicit VnPrintWndImpl(DlgPrint* dialog);
    int GetMargin(int index) const;
    // Runs the command after the events already waiting.
    int PostCommand(unsigned int id);

    QPointer<DlgPrint> m_dialog;
};

}  // namespace vnPrint
