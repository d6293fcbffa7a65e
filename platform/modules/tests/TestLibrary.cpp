// A library as the system's libraries are built: an export table and
// resources of its own.
#include "platform/modules/ModuleExports.h"
#include "platform/modules/Resources.h"

extern "C" {

int TestAdd(int a, int b) { return a + b; }
int TestTwice(int a) { return 2 * a; }
// A global function that the export table does not list.
int TestHidden() { return 7; }
HMODULE TestOwnModule() { return ThisModule(); }
}

MODULE_EXPORT_TABLE(MODULE_EXPORT(TestAdd, 1), MODULE_EXPORT(TestTwice, 2), MODULE_EXPORT(TestOwnModule, 9));

namespace {

const BYTE kCodeTable[] = {'c', 'o', 'd', 'e'};
const BYTE kNumbered[] = {1, 2, 3};
const BYTE kIcon[] = {0x10, 0x20};

}  // namespace

MODULE_RESOURCE(kCodeTableResource, u"KRDATA", u"VCodeTab", kCodeTable, sizeof kCodeTable);
MODULE_RESOURCE(kNumberedResource, 10, 101, kNumbered, sizeof kNumbered);
MODULE_RESOURCE(kIconResource, 14, u"ICOINFO", kIcon, sizeof kIcon);
