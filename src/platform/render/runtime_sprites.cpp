#include "platform/render/runtime_sprites.h"

#include <map>

namespace cf::render::runtime_sprites {

namespace {

struct Store {
    std::map<std::string, Image, std::less<>> images;
    std::uint64_t nextId = 1;
    std::uint64_t generation = 0;
};

Store& Get() {
    thread_local Store store;  // each thread draws its own game
    return store;
}

}  // namespace

std::string Add(Image image) {
    Store& store = Get();
    std::string name = std::string(Prefix) + std::to_string(store.nextId++);
    store.images.emplace(name, std::move(image));
    ++store.generation;
    return name;
}

const Image* Find(std::string_view name) {
    const Store& store = Get();
    const auto it = store.images.find(name);
    return it == store.images.end() ? nullptr : &it->second;
}

void Remove(std::string_view name) {
    Store& store = Get();
    const auto it = store.images.find(name);
    if (it != store.images.end()) {
        store.images.erase(it);
        ++store.generation;
    }
}

std::uint64_t Generation() {
    return Get().generation;
}

}  // namespace cf::render::runtime_sprites
