/* quorvix.h: the formula calculator's exported interface.
 *
 * A formula is a text over digits and the operator letters i (+), j (-),
 * k (*), l (/); "h" is a blank inside numbers. It is evaluated strictly
 * left to right with GMP floats at the default precision set by QvInit;
 * minus and divided-by always take the larger operand first.
 *
 * All texts are NUL-terminated byte strings; output buffers belong to the
 * caller. Every export may be called from several threads at once, once
 * QvInit has run.
 */
#ifndef QUORVIX_H
#define QUORVIX_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QUORVIX_API __attribute__((visibility("default")))

/* Sets the default precision, in bits, of every number made afterwards. */
QUORVIX_API void QvInit(int bits);

/* Writes the formula's ten-digit sequence and a NUL into out (11 bytes). */
QUORVIX_API void QvGetDistinct(const char *formula, char *out);

/* Writes the formula's decimal value into out, whose capacity is *size.
 * When it does not fit, stores the size needed in *size and returns false. */
QUORVIX_API bool QvGetResult(const char *formula, char *out, unsigned *size);

/* Replaces every from[k] by to[k] in text, pair by pair, into out (capacity
 * *size). Returns false, out untouched, when count <= 0, when a pair could
 * never run out of occurrences (empty from[k], or to[k] holding from[k]),
 * or when the result does not fit (then *size is the size needed). */
QUORVIX_API bool QvStringReplace(const char *text, const char **from, const char **to, int count,
                                 char *out, unsigned *size);

/* The exports' types, for binding them by name. */
typedef void (*QvInitFn)(int);
typedef void (*QvGetDistinctFn)(const char *, char *);
typedef bool (*QvGetResultFn)(const char *, char *, unsigned *);
typedef bool (*QvStringReplaceFn)(const char *, const char **, const char **, int, char *, unsigned *);

#ifdef __cplusplus
}
#endif

#endif
