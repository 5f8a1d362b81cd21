#pragma once

#include <QList>
#include <QString>

// One thing a run did or met, as the command line prints it, the window lists
// it and a log marks it. line is the index of the program line concerned.
struct RunEvent {
    enum class Kind {
        sending,         // S: strings[0]
        waiting,         // R, J: seconds, strings (the texts waited for)
        received,        // R, J: elapsed; J: matched, target
        timed_out,       // R, J: elapsed; target (-1: goes on with the next line)
        pausing,         // W: seconds
        showing,         // P: seconds, strings[0]
        jumping,         // L: target
        hanging_up,      // O:
        procedure_ended, // E: the session goes to the user
        finished,        // the last line was run
        host_ended,      // the host ended the connection while line ran
        loop_stopped,    // loop: the lines that ran without waiting, sending or receiving
        stopped,         // the user stopped the run
    };

    Kind kind = Kind::sending;
    qsizetype line = -1;
    qint64 at_us = 0;       // since the run started, in microseconds
    qint64 elapsed_us = 0;  // of the wait
    int seconds = 0;
    QList<QString> strings; // as written in the script
    qsizetype matched = -1; // J: the index of the text that arrived first
    QString label;          // the label jumped to
    qsizetype target = -1;  // the index of the label's line
    QList<qsizetype> loop;  // the indexes of the loop's lines, in order
    // Among the lines run since a jump, none of which waited, sent or
    // received: a loop, perhaps, on its way to the loop guard.
    bool idle = false;
};
