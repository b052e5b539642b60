#pragma once

#include "core/filelib/IBlock.h"
#include "core/filelib/Result.h"

#include <QString>

#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

class ICh;

// A whole file: an IBlock whose file-level operations return the Result that the stream code
// throws instead of letting it pass. Every other exception passes on.
class IFile : public IBlock
{
public:
    // Writes the file through a temporary file in the target's folder that replaces the target
    // only when everything was written, flushed and closed, so a failed save leaves the previous
    // file as it was. {50, 0, ""} when the target cannot be created or replaced (missing or
    // unwritable folder, read-only target, a folder in its place); {51, 0, ""} when flushing,
    // closing or the replacement fails; a Result thrown by SaveImpl comes back unchanged.
    virtual Result SaveFile(const QString& path);
    // {50, 0, ""} when the path cannot be opened for reading (a folder among them); {53, 0, ""},
    // without opening it, for anything else that is no regular file (a FIFO, a socket, a device);
    // else LoadImpl's outcome. A symbolic link is judged by what it leads to.
    virtual Result LoadFile(const QString& path);
    virtual Result Save(std::ostream& os);
    virtual Result Load(std::istream& is);

    // The channels the file holds after a load.
    virtual std::vector<std::shared_ptr<ICh>> GetChannels() = 0;
    // The same channels for a caller that is done with the reader: their blocks may take the
    // reader's sample bytes over instead of copying them, leaving the reader without them. Here
    // GetChannels.
    virtual std::vector<std::shared_ptr<ICh>> TakeChannels() { return GetChannels(); }
};

} // namespace VnGraphFileLib
