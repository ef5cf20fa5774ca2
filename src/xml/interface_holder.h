/*
 * The holder of one counted reference to an object that counts its own references
 * (a host string, a template list, a COM-style interface): it releases what it holds
 * when it goes, and a call forwarded through an empty holder answers E_POINTER
 * without calling anything.
 */
#pragma once
#include <utility>

#include "platform/com.h"

template <class T>
class TFInterfaceHolder {
public:
    TFInterfaceHolder() = default;
    // Takes over a reference the caller owned (no count added).
    explicit TFInterfaceHolder(T* held) : held_(held) {}
    ~TFInterfaceHolder() { Reset(nullptr); }
    TFInterfaceHolder(const TFInterfaceHolder&) = delete;
    TFInterfaceHolder& operator=(const TFInterfaceHolder&) = delete;

    void Reset(T* held) {
        if (held_) held_->Release();
        held_ = held;
    }
    T* get() const { return held_; }
    explicit operator bool() const { return held_ != nullptr; }

    // The held object's operation, or E_POINTER for an empty holder.
    template <class Operation, class... Args>
    HRESULT Forward(Operation operation, Args&&... args) {
        if (!held_) return E_POINTER;
        return (held_->*operation)(std::forward<Args>(args)...);
    }

private:
    T* held_ = nullptr;
};
