#pragma once
#include <memory>

#include "platform/spin_lock.h"

namespace quorvel {

// Constructs a process-wide object on first use under a spin lock of its own;
// the object is destroyed at process exit with the holder.
template <class T>
class single_instance {
public:
    template <class Make>
    T& get(Make make)
    {
        lock_.lock();
        if (!object_)
            object_.reset(make());
        T& object = *object_;
        lock_.unlock();
        return object;
    }

private:
    platform::spin_lock lock_;
    std::unique_ptr<T> object_;
};

} // namespace quorvel
