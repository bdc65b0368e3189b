// tcdpack.cpp - the data-file packer: enciphers an INI text into a TCD container, or deciphers a container
// back into its text. The build runs it on the host to make the system's .dat files from the INI sources
// in the repository.
//   tcdpack encipher <key: 32 hex digits> <input.ini> <output.dat>
//   tcdpack decipher <key: 32 hex digits> <input.dat> <output.ini>
#include "TbDes.h"
#include "TbUtil.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    fprintf(stderr, "tcdpack: %s\n", message.c_str());
    return 1;
}

bool ReadAll(const char* path, std::vector<BYTE>& data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the whole output or removes it, so a failed run never leaves a file the build would take.
bool WriteAll(const char* path, const BYTE* data, size_t size)
{
    bool ok;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        ok = out && out.write((const char*)data, (std::streamsize)size) && out.flush();
    }
    if (!ok) remove(path);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (strcmp(argv[1], "encipher") != 0 && strcmp(argv[1], "decipher") != 0))
        return Fail("usage: tcdpack encipher|decipher <key: 32 hex digits> <input> <output>");
    const bool encipher = strcmp(argv[1], "encipher") == 0;

    BYTE key[16];
    if (strlen(argv[2]) != 32 || !HexToBytes(key, sizeof(key), argv[2], 32))
        return Fail("the key must be 32 hexadecimal digits");
    std::vector<BYTE> input;
    if (!ReadAll(argv[3], input)) return Fail(std::string("cannot read ") + argv[3]);
    if (input.size() > 0x7FFFFFF0u) return Fail(std::string("too large: ") + argv[3]);

    CTbDes des;
    des.SetKey(key, 16);
    std::vector<BYTE> output;
    if (encipher) {
        if (input.empty()) return Fail(std::string("nothing to encipher in ") + argv[3]);
        if (!des.EncryptContainer(output, input.data(), (unsigned)input.size())) return Fail("cannot encipher");
    } else {
        const int n = des.DecryptContainer(nullptr, input.data(), (unsigned)input.size());
        if (n < 0) return Fail(std::string("not a TCD container: ") + argv[3]);
        output.resize((size_t)n);
        if (n > 0 && des.DecryptContainer(output.data(), input.data(), (unsigned)input.size()) != n)
            return Fail("cannot decipher");
    }
    if (!WriteAll(argv[4], output.data(), output.size())) return Fail(std::string("cannot write ") + argv[4]);
    return 0;
}
