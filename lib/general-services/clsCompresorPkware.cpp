#include "clsCompresorPkware.h"

#include "PkwareDcl.h"

namespace {
constexpr int32_t kDictionarySize = 4096;
constexpr int32_t kAsciiMode = 1;
}  // namespace

bool clsCompresorPkware::bPKWExtract(const QString &sSource, const QString &sDestiny)
{
    int32_t expanded = 0;
    return platform::PKExtractFile2File(sSource, sDestiny, expanded) == 0;
}

bool clsCompresorPkware::bPKWCompress(const QString &sSource, const QString &sDestiny)
{
    const int32_t output = platform::PKCreateFile(sDestiny);
    const int32_t input = platform::PKOpenFile(sSource);
    bool result = false;
    if (output != 0 && output != -1) {
        int32_t read = 0;
        int32_t written = 0;
        result = platform::PKCompressH2H(input, output, kDictionarySize, kAsciiMode, read, written) == 0;
    }
    platform::PKCloseFile(output);
    platform::PKCloseFile(input);
    return result;
}
