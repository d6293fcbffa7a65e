/* Scripted clicks for the C programs that open a library's modal dialog:
   the headless back end in virtual time, and clicks made when the
   application first idles with the dialog shown. */
#ifndef VX_SCRIPTED_CLICKS_H
#define VX_SCRIPTED_CLICKS_H

#ifdef __cplusplus
extern "C" {
#endif

/* A click at (x, y) in the client area of the index-th shown window of the
   class (in creation order) among the dialog's descendants; a NULL class
   names the dialog itself. */
typedef struct {
  const char* className;
  int index;
  int x;
  int y;
} AbiClick;

/* Installs the headless back end; the clicks run once, when a shown window
   titled `title` is found while the application idles. */
void AbiScriptClicks(const char* title, const AbiClick* clicks, int count);
/* Whether the clicks of the last script ran (the dialog showed). */
int AbiScriptRan(void);

#ifdef __cplusplus
}
#endif

#endif
