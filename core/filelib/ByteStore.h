#pragma once

#include "core/filelib/SampleAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace VnGraphFileLib {

// The sample bytes of a raw-data block: one contiguous run, so that a batch of samples is read
// straight from memory, with cheap changes at both ends. Appends grow the buffer as a vector
// does; erasing at the front only moves the start forward, and the kept bytes move down once the
// erased part outgrows them, so every erased byte costs O(1) amortised. A buffer left holding a
// quarter of its capacity or less is reallocated to fit. Iterators are pointers into the buffer;
// any change may move them. The members are named as the standard containers', whose subset the
// blocks and their readers use.
class ByteStore
{
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    ByteStore() = default;
    // Takes the bytes over without copying them.
    explicit ByteStore(SampleBytes&& bytes) noexcept : bytes_(std::move(bytes)) {}
    ByteStore(const ByteStore& other) : bytes_(other.begin(), other.end()) {}
    ByteStore(ByteStore&& other) noexcept
        : bytes_(std::move(other.bytes_)), front_(std::exchange(other.front_, 0))
    {
        other.bytes_.clear();
    }
    ByteStore& operator=(const ByteStore& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    ByteStore& operator=(ByteStore&& other) noexcept
    {
        if (this != &other) {
            bytes_ = std::move(other.bytes_);
            front_ = std::exchange(other.front_, 0);
            other.bytes_.clear();
        }
        return *this;
    }

    size_type size() const { return bytes_.size() - front_; }
    bool empty() const { return bytes_.size() == front_; }

    pointer data() { return bytes_.data() + front_; }
    const_pointer data() const { return bytes_.data() + front_; }
    iterator begin() { return data(); }
    const_iterator begin() const { return data(); }
    iterator end() { return data() + size(); }
    const_iterator end() const { return data() + size(); }
    reference operator[](size_type i) { return data()[i]; }
    const_reference operator[](size_type i) const { return data()[i]; }

    // Room for `n` bytes in all without reallocating.
    void reserve(size_type n)
    {
        Compact();
        bytes_.reserve(n);
    }
    void push_back(value_type byte)
    {
        MakeRoom(1);
        bytes_.push_back(byte);
    }
    void pop_back() { erase(end() - 1, end()); }
    // New bytes are zero.
    void resize(size_type n) { bytes_.resize(front_ + n); }
    void clear()
    {
        bytes_.clear();
        front_ = 0;
    }

    template <std::input_iterator It>
    void assign(It first, It last)
    {
        front_ = 0;
        bytes_.assign(first, last);
    }

    template <std::input_iterator It>
    iterator insert(const_iterator at, It first, It last)
    {
        const difference_type offset = at - begin();
        if constexpr (std::forward_iterator<It>) {
            if (at == end())
                MakeRoom(static_cast<size_type>(std::distance(first, last)));
        }
        bytes_.insert(bytes_.begin() + static_cast<difference_type>(front_) + offset, first, last);
        return begin() + offset;
    }

    // Erasing a run at either end moves no kept byte (until a compaction); erasing inside moves
    // the bytes after the run.
    iterator erase(const_iterator first, const_iterator last)
    {
        const auto at = static_cast<size_type>(first - begin());
        const auto n = static_cast<size_type>(last - first);
        if (at == 0)
            front_ += n;
        else
            bytes_.erase(bytes_.begin() + static_cast<difference_type>(front_ + at),
                         bytes_.begin() + static_cast<difference_type>(front_ + at + n));
        if (size() <= bytes_.capacity() / 4)
            Reallocate();
        else if (front_ > size())
            Compact();
        return begin() + at;
    }

    friend bool operator==(const ByteStore& a, const ByteStore& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Moves the kept bytes to the start of the buffer.
    void Compact()
    {
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<difference_type>(front_));
        front_ = 0;
    }
    // Moves the kept bytes into a buffer of their size.
    void Reallocate()
    {
        SampleBytes kept(begin(), end());
        bytes_.swap(kept);
        front_ = 0;
    }
    // Uses the erased front for `n` more bytes before the buffer grows.
    void MakeRoom(size_type n)
    {
        if (front_ > 0 && bytes_.capacity() - bytes_.size() < n)
            Compact();
    }

    SampleBytes bytes_;
    // Bytes erased at the front, still in the buffer.
    size_type front_ = 0;
};

} // namespace VnGraphFileLib
