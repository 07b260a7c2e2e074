// What the program uses of the C++20 library and emscripten's libc++ 13
// lacks, for the web build only (given to every file there with -include).
#pragma once

#include <atomic>
#include <memory>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
// An array of n elements left uninitialised (default-initialised).
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
#endif

#if !defined(__cpp_lib_atomic_ref)
// Atomic loads and stores of an object that is not itself atomic, as the
// state's shared records need them (libc++'s memory orders are the
// compiler's __ATOMIC_* values).
template <class T>
requires is_trivially_copyable_v<T>
class atomic_ref {
  public:
    explicit atomic_ref(T& object) : object_(&object) {}
    T load(memory_order order = memory_order_seq_cst) const {
        return __atomic_load_n(object_, static_cast<int>(order));
    }
    void store(T value, memory_order order = memory_order_seq_cst) const {
        __atomic_store_n(object_, value, static_cast<int>(order));
    }

  private:
    T* object_;
};
#endif

}  // namespace std
#endif
