// TTransfer: each step builds the whole new matrix in a temporary and copies it over, so
// every element of a step is computed from the matrix as it was before the step.
#include <cmath>
#include <cstring>

#include "utils/kvutils.h"

namespace kelvra {

namespace {

using Matrix3 = Extended[3][3];

void Assign(Matrix3& target, const Matrix3& source) { std::memcpy(target, source, sizeof(Matrix3)); }

}  // namespace

void TTransfer::init() {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) Matrix[row][column] = row == column ? 1.0L : 0.0L;
}

void TTransfer::scaling(Extended sx, Extended sy) {
  Matrix3 next;
  Assign(next, Matrix);
  for (int i = 0; i < 3; ++i) {
    next[i][0] = Matrix[i][0] * sx;
    next[i][1] = Matrix[i][1] * sy;
  }
  Assign(Matrix, next);
}

void TTransfer::translation(Extended tx, Extended ty) {
  Matrix3 next;
  Assign(next, Matrix);
  for (int i = 0; i < 3; ++i) {
    next[i][0] = Matrix[i][0] + Matrix[i][2] * tx;
    next[i][1] = Matrix[i][1] + Matrix[i][2] * ty;
  }
  Assign(Matrix, next);
}

void TTransfer::rotation(Extended angle) {
  const Extended s = std::sin(angle);
  const Extended c = std::cos(angle);
  Matrix3 next;
  Assign(next, Matrix);
  for (int i = 0; i < 3; ++i) {
    next[i][0] = Matrix[i][0] * c - Matrix[i][1] * s;
    next[i][1] = Matrix[i][0] * s + Matrix[i][1] * c;
  }
  Assign(Matrix, next);
}

// convert2 takes its inputs by value, so the outputs may be the inputs' own variables.
void TTransfer::convert(Extended& x, Extended& y) const { convert2(x, y, x, y); }

void TTransfer::convert2(Extended x, Extended y, Extended& outX, Extended& outY) const {
  outX = x * Matrix[0][0] + y * Matrix[1][0] + Matrix[2][0];
  outY = x * Matrix[0][1] + y * Matrix[1][1] + Matrix[2][1];
}

}  // namespace kelvra
