#pragma once

#include <QList>

#include <random>

// A fixed-seed source, so every demo database has the same shape.
class DemoRandom
{
public:
    explicit DemoRandom(unsigned seed = 20240501) : m_engine(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_engine); }

    template<typename T>
    const T &pick(const QList<T> &items)
    {
        return items.at(between(0, int(items.size()) - 1));
    }

private:
    std::mt19937 m_engine;
};
