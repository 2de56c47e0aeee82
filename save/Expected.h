#pragma once

#include "SaveError.h"

#include <optional>
#include <utility>

// A value read from the file, or why it could not be read: the shape of std::expected, which
// not every compiler the program is built with has yet.
template <class T> class [[nodiscard]] Expected {
public:
    Expected(T value) : m_value(std::move(value)) {}
    // `error` is a failure: never SaveError::None.
    Expected(SaveError error) : m_error(error) {}

    bool has_value() const { return m_value.has_value(); }
    explicit operator bool() const { return has_value(); }
    const T& value() const { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }
    // None while there is a value.
    SaveError error() const { return m_error; }

private:
    std::optional<T> m_value;
    SaveError m_error = SaveError::None;
};
