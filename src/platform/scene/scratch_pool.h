#pragma once

#include <utility>
#include <vector>

namespace cf::scene {

// Cleared containers that keep their capacity from one use to the next, so per-frame work does
// not allocate. A nested user (a hook that changes the scene again) borrows one of its own.
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : pool_(pool) {
            if (!pool_.spare_.empty()) {
                value_ = std::move(pool_.spare_.back());
                pool_.spare_.pop_back();
            }
        }
        ~Lease() {
            value_.clear();
            pool_.spare_.push_back(std::move(value_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        T& operator*() { return value_; }
        T* operator->() { return &value_; }

    private:
        ScratchPool& pool_;
        T value_;
    };

    Lease Borrow() { return Lease(*this); }

private:
    std::vector<T> spare_;
};

}  // namespace cf::scene
