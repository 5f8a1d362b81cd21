#pragma once

#include <QTest>

// Cases that need a privilege (mounting needs root; root reads anything)
// skip without it, and the program then exits with skipped_for_privilege,
// which CTest shows as a skip (SKIP_RETURN_CODE) rather than a pass.
inline constexpr int skipped_for_privilege = 77;

void note_skip_for_privilege();

// What main returns for QTest::qExec's count of failures.
int exit_status(int failures);

#define SKIP_FOR_PRIVILEGE(reason)                                                                                     \
    do {                                                                                                               \
        note_skip_for_privilege();                                                                                     \
        QSKIP(reason);                                                                                                 \
    } while (false)

// QTEST_MAIN and QTEST_GUILESS_MAIN for such programs.
#define PELMOMEN_TEST_MAIN_WITH(Application, TestObject)                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        Application app(argc, argv);                                                                                   \
        TestObject test;                                                                                               \
        return exit_status(QTest::qExec(&test, argc, argv));                                                           \
    }
