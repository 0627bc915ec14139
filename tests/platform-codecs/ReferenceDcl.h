#pragma once
// The reference implementation of the compressed format: libstorm exports the C functions
// implode and explode of an independent codec (its header does not declare them). Used only
// to read our streams back and to write streams for ours to read.

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <optional>
#include <vector>

extern "C" {
unsigned int implode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf,
                     void *param, unsigned int *type, unsigned int *dsize);
unsigned int explode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf,
                     void *param);
}

namespace reference {

struct Streams {
    QByteArrayView input;
    qsizetype position = 0;
    QByteArray output;

    static unsigned int read(char *buffer, unsigned int *size, void *param)
    {
        auto *self = static_cast<Streams *>(param);
        const qsizetype count = std::min<qsizetype>(*size, self->input.size() - self->position);
        if (count > 0)  // an empty input has no data pointer to copy from
            std::memcpy(buffer, self->input.data() + self->position, size_t(count));
        self->position += count;
        return unsigned(count);
    }
    static void write(char *buffer, unsigned int *size, void *param)
    {
        static_cast<Streams *>(param)->output.append(buffer, qsizetype(*size));
    }
};

// type 0 binary, 1 ASCII; dictionary 1024, 2048 or 4096.
inline QByteArray compress(QByteArrayView data, unsigned type, unsigned dictionary)
{
    std::vector<char> work(1 << 17);  // generous: the library needs about 36 KB
    Streams streams{data, 0, {}};
    ::implode(&Streams::read, &Streams::write, work.data(), &streams, &type, &dictionary);
    return streams.output;
}

// The expanded bytes, or nothing when the reference reports a failure.
inline std::optional<QByteArray> expand(QByteArrayView stream)
{
    std::vector<char> work(1 << 17);
    Streams streams{stream, 0, {}};
    if (::explode(&Streams::read, &Streams::write, work.data(), &streams) != 0)
        return std::nullopt;
    return streams.output;
}

}  // namespace reference
