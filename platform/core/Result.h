#pragma once
// The one error contract of the suite's logic: a value or the user-facing text of
// what went wrong. Forms turn the text into the message their window names.

#include <QString>
#include <optional>
#include <utility>

namespace platform {

class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString message) { Status s; s.ok_ = false; s.error_ = std::move(message); return s; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& error() const { return error_; }

private:
    bool ok_ = true;
    QString error_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result failure(QString message) { Result r; r.error_ = std::move(message); return r; }
    Result(const Status& failed) : error_(failed.error()) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    const QString& error() const { return error_; }
    Status status() const { return ok() ? Status::success() : Status::failure(error_); }

private:
    Result() = default;
    std::optional<T> value_;
    QString error_;
};

} // namespace platform
