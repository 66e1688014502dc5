#include "barcode/BarList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace barcode {

namespace {

// Raw storage for count bars; operator new creates the bars in it implicitly.
TBar* Allocate(qsizetype count)
{
    return static_cast<TBar*>(::operator new(static_cast<std::size_t>(count) * sizeof(TBar)));
}

void CopyBars(TBar* target, const TBar* source, qsizetype count)
{
    if (count > 0)
        std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(TBar));
}

}  // namespace

TBarList::TBarList(const TBarList& other)
{
    if (other.m_size == 0)
        return;
    m_data = Allocate(other.m_size);
    m_capacity = other.m_size;
    m_size = other.m_size;
    CopyBars(m_data, other.m_data, m_size);
}

TBarList::TBarList(TBarList&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

TBarList& TBarList::operator=(const TBarList& other)
{
    if (this == &other)
        return *this;
    if (other.m_size > m_capacity) {
        TBarList copy(other);
        swap(copy);
        return *this;
    }
    CopyBars(m_data, other.m_data, other.m_size);
    m_size = other.m_size;
    return *this;
}

TBarList& TBarList::operator=(TBarList&& other) noexcept
{
    TBarList taken(std::move(other));
    swap(taken);
    return *this;
}

TBarList::~TBarList()
{
    ::operator delete(m_data);
}

void TBarList::resize(qsizetype size)
{
    if (size > m_size) {
        const qsizetype old = m_size;
        std::fill(AppendUninitialized(size - old), m_data + size, TBar{});
        return;
    }
    m_size = size;
}

void TBarList::swap(TBarList& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
}

void TBarList::grow(qsizetype needed)
{
    reallocate(std::max({needed, 2 * m_capacity, qsizetype(16)}));
}

void TBarList::reallocate(qsizetype capacity)
{
    TBar* const storage = Allocate(capacity);
    CopyBars(storage, m_data, m_size);
    ::operator delete(m_data);
    m_data = storage;
    m_capacity = capacity;
}

void TBarList::appendGrowing(TBar bar)
{
    grow(m_size + 1);
    m_data[m_size++] = bar;
}

}  // namespace barcode
