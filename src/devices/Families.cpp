#include "devices/Families.h"

void registerFamilies()
{
}
