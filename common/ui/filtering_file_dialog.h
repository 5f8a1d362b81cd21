#pragma once

#include <QFileDialog>

// Qt's own file dialog, where a pattern typed as the name ("dir/*.TXT")
// filters the list, in that folder, instead of being taken as a file name,
// and whose name completion closes with it.
class FilteringFileDialog : public QFileDialog {
    Q_OBJECT
public:
    using QFileDialog::QFileDialog;

    void accept() override;
    void done(int result) override;
};
