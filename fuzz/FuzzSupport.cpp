/*
 * Implements the shared helpers: a reader that consumes an input from its front, a fault thrower,
 * and a describer of the caught exception that drivers print before they abort. Each read shrinks
 * the remaining span, so reads past the end give short spans and zero values.
 */
#include "fuzz/FuzzSupport.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/filelib/Result.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace vgFuzz {

Input InputReader::Bytes(std::size_t count)
{
    // Clamping to what remains means that a count past the end takes only the tail, and every
    // later read takes nothing.
    const Input taken = m_rest.first(std::min(count, m_rest.size()));
    m_rest = m_rest.subspan(taken.size());
    return taken;
}

std::uint64_t InputReader::Le(int width)
{
    const Input bytes = Bytes(std::size_t(width));
    std::uint64_t value = 0;
    // Byte i lands at bits 8i, so bytes 0x34 0x12 give 0x1234; bytes past the end stay zero.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    return value;
}

void Fault(const std::string& what)
{
    throw FuzzFault(what);
}

std::string DescribeCurrentException()
{
    try {
        // Rethrowing the active exception lets the clauses below match it by type.
        throw;
    } catch (const VnGraphFileLib::Result& r) {
        return "Result {" + std::to_string(r.code) + ", " + std::to_string(r.tag) + ", \"" + r.where
            + "\"}";
    } catch (const MementoResult& r) {
        return "MementoResult {" + std::to_string(r.code) + ", " + std::to_string(r.detail) + ", \""
            + r.path.toStdString() + "\"}";
    } catch (const VnGraphFileLib::FileStuff::XmlLiteHelperException& e) {
        return "XmlLiteHelperException {" + std::to_string(e.code) + ", " + std::to_string(e.hresult)
            + "}";
    } catch (const SeriousError& e) {
        return std::string("SeriousError \"") + e.what() + "\"";
    } catch (const FuzzFault& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + " \"" + e.what() + "\"";
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace vgFuzz
