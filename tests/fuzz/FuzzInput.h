#pragma once
// Takes a fuzzer's bytes apart: a few leading bytes choose the case, the
// rest is the record under test.

#include <cstddef>
#include <cstdint>
#include <sanitizer/asan_interface.h>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    std::int32_t int32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return static_cast<std::int32_t>(v);
    }
    const std::uint8_t* rest() const { return data_; }
    std::size_t restSize() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A reply record as the port leaves it: zero-filled, the received bytes
// copied in, and everything past Length fenced off so that a parser
// reading beyond what arrived is caught at once. The acceptance tests
// compare the request's header bytes before they look at the length; those
// bytes of the zero-filled record stay readable (headerBytes), nothing else.
template <class Record>
class FencedReply {
public:
    FencedReply() : record_(new Record()) {}
    ~FencedReply()
    {
        ASAN_UNPOISON_MEMORY_REGION(record_->Frame, sizeof record_->Frame);
        delete record_;
    }
    FencedReply(const FencedReply&) = delete;
    FencedReply& operator=(const FencedReply&) = delete;

    Record& record() { return *record_; }
    void fence(int headerBytes)
    {
        constexpr int capacity = int(sizeof record_->Frame);
        int length = record_->Length < 0 ? 0 : record_->Length > capacity ? capacity : record_->Length;
        if (length < headerBytes)
            length = headerBytes;
        ASAN_POISON_MEMORY_REGION(record_->Frame + length, std::size_t(capacity - length));
    }

private:
    Record* record_;
};

} // namespace fuzz
