/* Prints TDT - UT (Delta T) in seconds at 0h UT on January 1 of each year
 * FIRST..LAST, one "year seconds" line each, as the Swiss Ephemeris
 * tabulates it. Used by generate.sh. */
#include <stdio.h>
#include <stdlib.h>

#include <swephexp.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s FIRST_YEAR LAST_YEAR\n", argv[0]);
        return 2;
    }
    const int first = atoi(argv[1]);
    const int last = atoi(argv[2]);
    char version[256];
    swe_version(version);
    printf("version %s\n", version);
    for (int year = first; year <= last; ++year) {
        const double jd = swe_julday(year, 1, 1, 0.0, SE_GREG_CAL);
        char error[256] = "";
        const double days = swe_deltat_ex(jd, SEFLG_MOSEPH, error);
        if (error[0] != '\0') {
            fprintf(stderr, "%d: %s\n", year, error);
            return 1;
        }
        printf("%d %.3f\n", year, days * 86400.0);
    }
    swe_close();
    return 0;
}
