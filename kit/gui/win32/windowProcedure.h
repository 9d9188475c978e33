#pragma once

// The window procedure of a class whose windows each belong to one C++ object. CreateWindowExW passes the object
// as its creation parameter; WM_NCCREATE, the first message that carries it, gives the object its handle and keeps
// the object in the window's user data; every message from then on goes to the object's handle(). Messages
// before that, and after the object has cleared the user data (it is being destroyed), get Windows' default
// handling. An owner declares this specialization its friend: window_ and handle() stay private.

#include "kit/gui/win32/windowsApi.h"

namespace kit {

template <class Owner>
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return owner ? owner->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kit
