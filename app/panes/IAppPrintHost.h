#pragma once

// What the printing asks of the main frame. The ids are those of the frame's private messages that
// the print pages once sent; the frame implements the interface and hands it to AppPrint.

#include "app/panes/PrintPageDataTable.h"

#include <QImage>
#include <QSize>

class IFunctor;
struct GraphPrintSetting;

class IAppPrintHost {
public:
    static constexpr unsigned int kMsgPrintSetupDataTable = 33318;
    static constexpr unsigned int kMsgPrintSetupGraph = 33319;
    static constexpr unsigned int kMsgRunOnUiThread = 33321;

    // The graph as the graph window last painted it, and the window's client size; a null
    // picture without a graph window.
    struct GraphPicture {
        QImage image;
        QSize clientSize;
    };

    virtual ~IAppPrintHost() = default;

    // kMsgPrintSetupGraph: the graph page-setup dialog on the setting and the four margins (left,
    // top, right, bottom, hundredths of the unit). 1 when the user confirmed: both then changed.
    // The column text changed in the column dialog is kept also when the user cancels.
    virtual int OnPrintSetupGraph(GraphPrintSetting& setting, int margins[4]) = 0;
    // kMsgPrintSetupDataTable: the data-table page-setup dialog, likewise; 1 when confirmed.
    virtual int OnPrintSetupDataTable(DataTablePrintSetting& setting, int margins[4]) = 0;
    virtual GraphPicture GetGraphPicture() = 0;
    // kMsgRunOnUiThread: runs the functor at once.
    virtual void OnRunOnUiThread(IFunctor& functor) = 0;
    // The data-table pane's view state as the data-table page prints it.
    virtual DataTablePrintView GetDataTableView() = 0;
};
