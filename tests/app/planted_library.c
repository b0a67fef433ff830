/* A library that must never be loaded: loading it leaves a mark. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void LeaveMark(void) {
  const char* mark = getenv("MORVANE_PLANTED_MARK");
  if (mark) close(open(mark, O_WRONLY | O_CREAT, 0644));
}

void QvInit(int bits) { (void)bits; }
