#include "platform/PaintThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace kv {

void LimitPaintThreads()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

WidePictureWork::WidePictureWork() : m_before(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(m_before, QThread::idealThreadCount()));
}

WidePictureWork::~WidePictureWork()
{
    QThreadPool::globalInstance()->setMaxThreadCount(m_before);
}

}  // namespace kv
