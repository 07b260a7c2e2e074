// What the program uses of the C++20 library and emscripten's libc++ 13
// lacks, for the web build only (given to every file there with -include).
#pragma once

#include <memory>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000 && \
    !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {

// An array of n elements left uninitialised (default-initialised).
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

}  // namespace std
#endif
