/* Pump control: { braces } and \ backslashes */
#include <stdio.h>
int main(void)
{
    const char *greeting = "caf\xe9 \\ done";
    for (int i = 0; i < 3; ++i)
        printf("%d\t%s\n", i, greeting);
    return 0;
}
