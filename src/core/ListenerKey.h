#pragma once
// The identity of a bus listener: its owner and its member operation. Two keys are equal when
// both name the same owner and the same operation, so a freshly written
// `RemoveListener(this, &Panel::OnX)` finds what `AddListener(this, &Panel::OnX)` registered.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace Velmor {

struct ListenerKey {
    const void* owner = nullptr;
    std::type_index opType = typeid(void);                 // the member pointer's exact type
    std::array<unsigned char, 2 * sizeof(void*)> opBytes{};  // and its bytes
    bool operator==(const ListenerKey&) const = default;

    template <class Owner, class Op>
    static ListenerKey Of(Owner* owner, Op op) noexcept {
        static_assert(sizeof(Op) <= sizeof(opBytes), "member pointer larger than expected");
        ListenerKey key;
        key.owner = static_cast<const void*>(owner);
        key.opType = typeid(Op);
        std::memcpy(key.opBytes.data(), &op, sizeof(Op));
        return key;
    }

    struct Hash {
        std::size_t operator()(const ListenerKey& k) const noexcept {
            std::size_t h = std::hash<const void*>()(k.owner) ^ (k.opType.hash_code() << 1);
            for (unsigned char b : k.opBytes) h = h * 131 + b;
            return h;
        }
    };
};

}  // namespace Velmor
