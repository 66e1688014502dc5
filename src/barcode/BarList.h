#pragma once

#include "barcode/Bar.h"

#include <QtGlobal>

#include <type_traits>

namespace barcode {

// The rectangles of a symbol. Encoders know how many bars they add and write each one at once, so the
// list grows without initialising what it adds (AppendUninitialized), which a general list does twice
// over for the many bars of a 2-D symbol. Storage is kept over clear and travels with swap, so that a
// list handed from one encoding to the next rarely allocates.
//
// The storage is raw memory: TBar is an aggregate of scalars, so allocating and copying the memory
// brings its objects to life, and no constructor or destructor has to run.
class TBarList {
public:
    TBarList() noexcept = default;
    TBarList(const TBarList& other);
    TBarList(TBarList&& other) noexcept;
    TBarList& operator=(const TBarList& other);
    TBarList& operator=(TBarList&& other) noexcept;
    ~TBarList();

    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }

    TBar& operator[](qsizetype i) { return m_data[i]; }
    const TBar& operator[](qsizetype i) const { return m_data[i]; }
    const TBar& at(qsizetype i) const { return m_data[i]; }
    TBar& first() { return m_data[0]; }
    const TBar& first() const { return m_data[0]; }
    TBar& front() { return m_data[0]; }
    const TBar& front() const { return m_data[0]; }
    TBar& last() { return m_data[m_size - 1]; }
    const TBar& last() const { return m_data[m_size - 1]; }

    TBar* data() { return m_data; }
    const TBar* data() const { return m_data; }
    TBar* begin() { return m_data; }
    TBar* end() { return m_data + m_size; }
    const TBar* begin() const { return m_data; }
    const TBar* end() const { return m_data + m_size; }

    void append(const TBar& bar)
    {
        if (m_size == m_capacity) {
            appendGrowing(bar);
            return;
        }
        m_data[m_size++] = bar;
    }
    // count bars added at the end, which the caller must write before anyone reads them; returns the
    // first, valid until the list grows again.
    TBar* AppendUninitialized(qsizetype count)
    {
        if (m_size + count > m_capacity)
            grow(m_size + count);
        TBar* const added = m_data + m_size;
        m_size += count;
        return added;
    }
    // Added bars are default bars, as with any list; a shorter list keeps its storage.
    void resize(qsizetype size);
    void reserve(qsizetype capacity)
    {
        if (capacity > m_capacity)
            reallocate(capacity);
    }
    void removeLast() { --m_size; }
    void clear() { m_size = 0; }
    void swap(TBarList& other) noexcept;

private:
    static_assert(std::is_aggregate_v<TBar> && std::is_trivially_copyable_v<TBar> &&
                      std::is_trivially_destructible_v<TBar>,
                  "the list copies bars as bytes and never runs a constructor or destructor");

    // Room for at least the given number of bars, growing geometrically so that appends stay cheap.
    void grow(qsizetype needed);
    void reallocate(qsizetype capacity);
    void appendGrowing(TBar bar);

    TBar* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

}  // namespace barcode
