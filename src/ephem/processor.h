#pragma once
// Which vector instructions the processor running the program has, for the
// reductions that have a wide path beside their portable one (the two give
// the same bits). Asked once; the answer does not change during a run.

namespace skyledger {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline bool processorHasAvx() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx") != 0);
    return has;
}

inline bool processorHasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return has;
}
#endif

}  // namespace skyledger
