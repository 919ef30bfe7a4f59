#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace cf::persistence {

// A list query that runs when it is enumerated, not when it is made: every begin() or Fetch()
// reads the table as it is at that moment. The list must not outlive the service that made it.
template <typename Record>
class RowList {
public:
    using Loader = std::function<std::vector<Record>()>;

    class Iterator {
    public:
        using value_type = Record;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const std::vector<Record>> rows)
            : rows_(std::move(rows)) {}

        const Record& operator*() const { return (*rows_)[index_]; }
        const Record* operator->() const { return &(*rows_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return !rows_ || index_ >= rows_->size(); }

    private:
        std::shared_ptr<const std::vector<Record>> rows_;
        std::size_t index_ = 0;
    };

    // An empty list: what a query yields when there is no database.
    RowList() = default;
    explicit RowList(Loader loader) : loader_(std::move(loader)) {}

    std::vector<Record> Fetch() const { return loader_ ? loader_() : std::vector<Record>{}; }

    Iterator begin() const {
        return Iterator(std::make_shared<const std::vector<Record>>(Fetch()));
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Loader loader_;
};

}  // namespace cf::persistence
