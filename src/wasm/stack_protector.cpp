// Debian's compiler runtime for wasm32 (libclang_rt.builtins-wasm32.a) is built with the stack
// protector, and wasi-libc has none: its 128-bit division (__umodti3, reached by the integer
// texts) needs these two.
#include <cstdint>
#include <cstdlib>

extern "C" {
uintptr_t __stack_chk_guard = 0x5a3c96e1u;
[[noreturn]] void __stack_chk_fail() { std::abort(); }
}
