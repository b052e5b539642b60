#pragma once

#include "app/core/Mcr.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class AppCh;

namespace vngGraph {
class GraphMemento;
}

// Puts the outcome of one file load into the document as one undo step: the channels of the first
// file, the graph of a graph document loaded into an empty application, the channels of the later
// files, a fit of the graph (without a document graph), the channels shown in the data table when
// the option says so, and the memos of loaded graph documents.
//
// Undone last to first: each file's channels leave with their own add, which gives back the axes,
// ranges and nothing-loaded flag it found. The document graph's step cannot be undone
// (SeriousError "Cmd\McrLoadFiles" 118): the application clears the history after every load
// into an empty application.
class McrLoadFiles : public Mcr {
public:
    // The outcome of one load, made by the file loader (on a worker thread).
    struct Prm {
        // The graph of a graph document loaded into an empty application; empty otherwise.
        std::shared_ptr<vngGraph::GraphMemento> graphState;
        // (document path, memo text) of each loaded graph document with a memo.
        std::vector<std::pair<QString, QString>> memos;
        // The channels of the first file that loaded, then those of the files after it.
        std::vector<std::shared_ptr<AppCh>> firstFileChannels;
        std::vector<std::shared_ptr<AppCh>> otherChannels;
        int loadedFileCount = 0;  // files whose result was 0
        // 1: the graph document was saved showing Celsius, 0 Fahrenheit; empty without such a
        // document loaded into an empty application.
        std::shared_ptr<int> documentUnit;
        int addToDataTable = 0;  // AppLayoutInfo::addChWithList at the load
    };

    explicit McrLoadFiles(Prm prm);
    ~McrLoadFiles() override;

    void Prepare() override;
    void Undo() override;
    void OnAfterChange() override;

    const Prm& GetPrm() const { return m_prm; }

private:
    // The current graph takes the document's graph, keeping the window's area and the
    // application's time labels; the application's layout then follows the document's look. A
    // document graph that the graph refuses (left as it was) is reported, and the application's
    // own look stays. When the user kept the other display unit, the automatic ranges and the
    // temperature axes' unit texts follow the unit kept. SeriousError ("Cmd\McrLoadFiles", 56)
    // when the current graph has not exactly one X axis.
    void RestoreGraphState();

    Prm m_prm;
};
