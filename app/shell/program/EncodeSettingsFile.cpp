// Build tool: encodes a settings file with the settings-file codec, as the program reads it.
// Usage: EncodeSettingsFile INPUT OUTPUT FIRST_KEY SECOND_KEY

#include "VnCryptFunc.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    // Anything other than exactly four arguments prints usage and returns 2.
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT FIRST_KEY SECOND_KEY\n", argv[0]);
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // The file is read before it is checked, so a missing file and an empty one both end up here.
    if (!input.is_open() || data.empty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // The codec gets 36 bytes more room than the input and returns the encoded size. A negative
    // size counts as failure.
    std::vector<unsigned char> encoded(data.size() + 36);
    const int size = VnCryptFunc_EnCode_Memory(data.data(), int(data.size()), encoded.data(), int(encoded.size()),
                                               argv[3], argv[4]);
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    // Only the reported size is written, and a failed flush also returns 1.
    if (size < 0 || !output.write(reinterpret_cast<const char*>(encoded.data()), size) || !output.flush()) {
        std::fprintf(stderr, "%s: cannot encode into %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
