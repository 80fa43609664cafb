#pragma once
// "Scoring Analysis": the player's boards and IMPs by kind of hand, with the
// averages and the totals, and the button that clears them.
#include "deal/Prompts.h"

#include <QDialog>
#include <QTableWidget>

#include <array>

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

class TAnalysisForm : public QDialog {
    Q_OBJECT
public:
    TAnalysisForm(GameState& state, Prompts& prompts, QWidget* parent = nullptr);

    void FormActivate();
    // Recomputes the totals row and fills the six grids.
    void SetUpForm();
    // After "Zero out all scores?" is answered Yes, zeroes the statistics.
    void ClearBtnClick();

    // Grid0 N-S declaring, Grid1 N-S defending, Grid2 both; Grid3..5 their totals.
    QTableWidget* Grid(int n) const { return grids_[static_cast<std::size_t>(n)]; }

    // The three cells of a line: boards "%9d", IMPs "%9.2f", average "%9.2f";
    // three blank cells when there are no boards.
    static std::array<QString, 3> LineCells(std::int32_t boards, double imps);

private:
    void FillLine(QTableWidget* grid, int row, std::int32_t boards, double imps);

    GameState& state_;
    Prompts& prompts_;
    std::array<QTableWidget*, 6> grids_{};
};

} // namespace tw::gui
