#include "core/filelib/IFile.h"

#include "core/io/SaveFile.h"

#include <QFile>

#include <filesystem>
#include <fstream>
#include <streambuf>
#include <system_error>
#include <vector>

namespace VnGraphFileLib {

namespace {

// Output buffer over the checked save file; a failed write fails the stream (badbit).
class SaveFileWriteBuf final : public std::streambuf
{
public:
    explicit SaveFileWriteBuf(CheckedSaveFile& file) : file_(file), buffer_(64 * 1024)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type ch) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return Drain() ? 0 : -1; }

    // A block too large for the buffer goes to the device with one write of its own, not copied
    // through the buffer piece by piece.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (n < std::streamsize(buffer_.size()))
            return std::streambuf::xsputn(s, n);
        if (!Drain())
            return 0;
        return file_.Write(s, n) ? n : 0;
    }

private:
    bool Drain()
    {
        const qint64 pending = pptr() - pbase();
        if (pending > 0 && !file_.Write(pbase(), pending))
            return false;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    CheckedSaveFile& file_;
    std::vector<char> buffer_;
};

Result CannotOpen()
{
    return {50, 0, {}};
}

} // namespace

Result IFile::SaveFile(const QString& path)
{
    // The checked save file writes to a unique temporary file beside the target, keeps an existing
    // target's permissions, refuses a read-only target and renames only on a commit after every
    // write succeeded; destroying it without one removes the temporary file.
    if (path.isEmpty())
        return CannotOpen();
    CheckedSaveFile file(path);
    if (!file.Open())
        return CannotOpen();

    SaveFileWriteBuf buffer(file);
    std::ostream os(&buffer);
    try {
        SaveImpl(os);
    } catch (const Result& failure) {
        return failure;
    }
    if (!os.flush() || !file.Commit())
        return {51, 0, {}};
    return {};
}

Result IFile::LoadFile(const QString& path)
{
    if (path.isEmpty())
        return CannotOpen();
    // The file-name bytes Qt itself uses for this path, so every file Qt can name opens here too.
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(native, error);
    if (std::filesystem::is_directory(status))
        return CannotOpen();
    // Never opened: a FIFO's open waits for a writer and a device's reads may wait for good.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {53, 0, {}};
    std::ifstream is(native, std::ios::binary);
    if (!is.is_open())
        return CannotOpen();
    return Load(is);
}

Result IFile::Save(std::ostream& os)
{
    try {
        SaveImpl(os);
    } catch (const Result& failure) {
        return failure;
    }
    return {};
}

Result IFile::Load(std::istream& is)
{
    try {
        LoadImpl(is);
    } catch (const Result& failure) {
        return failure;
    }
    return {};
}

} // namespace VnGraphFileLib
