#include "localization/tree/GameStringTreeNode.h"

#include "core/text/TextBuffer.h"

void GameStringTreeNode::SetId(const NameString& name)
{
    m_name = name;
    BuildPath();
}

void GameStringTreeNode::BuildPath()
{
    m_path.Clear();
    if (m_parent != nullptr && m_parent->GetPath()[0] != '\0')
    {
        AppendText(m_path, m_parent->GetPath());
        AppendText(m_path, "/");
    }
    AppendText(m_path, m_name.c_str());
    m_path.Add('\0');
}
