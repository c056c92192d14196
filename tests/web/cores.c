// Makes a program see as many processors as it may run on (its affinity mask), so that a browser
// pinned to two cores of a larger machine with taskset sizes its thread pools for two, as on a
// two-core machine. Loaded with LD_PRELOAD by scripts/test-web.sh (LAVACLIMB_WEB_CORES).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <sys/sysinfo.h>
#include <unistd.h>

static int allowed(void) {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

long sysconf(int name) {
    static long (*real)(int) = 0;
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) return allowed();
    if (!real) real = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    return real(name);
}

int get_nprocs(void) {
    return allowed();
}

int get_nprocs_conf(void) {
    return allowed();
}
