#include "platform/common/font_setup.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace platform {

namespace {

// The thread runs on a stack of its own, unmapped once the thread has ended: the C library keeps
// the stacks of ended threads it made for the next thread, with every page the set-up wrote in
// them (its parsing goes deep), for the whole life of a program that makes no other.
constexpr std::size_t kStackSize = 1 << 20;

void* SetUp(void*) {
  FcInit();
  return nullptr;
}

struct Setup {
  pthread_t thread{};
  void* stack = nullptr;
  bool started = false;
  bool running = false;

  // Waited for at the end of the program too, should no text ever have been drawn.
  ~Setup() { Await(); }

  void Start() {
    if (started) return;
    started = true;
    void* memory = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;  // the first text sets fontconfig up itself
    // A guard page below the stack, as the C library gives its own.
    mprotect(memory, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, memory, kStackSize);
    running = pthread_create(&thread, &attributes, SetUp, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (running) {
      stack = memory;
    } else {
      munmap(memory, kStackSize);
    }
  }

  void Await() {
    if (!running) return;
    pthread_join(thread, nullptr);
    running = false;
    munmap(stack, kStackSize);
    stack = nullptr;
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

}  // namespace

void StartFontSetup() {
  TheSetup().Start();
}

void AwaitFontSetup() {
  TheSetup().Await();
}

}  // namespace platform
